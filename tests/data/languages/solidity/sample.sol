// SPDX-License-Identifier: MIT
// A small token with allowances and a vesting vault, written to exercise the Solidity words file.
/* Block comments span lines;
   "quotes", 'apostrophes' and // slashes inside stay comment. */
pragma solidity ^0.8.20;
pragma experimental ABIEncoderV2;

import "./interfaces/IERC20.sol";
import {Math} from "./utils/Math.sol";

/// @title A minimal fungible token
/// @notice NatSpec lines are comments too.
interface IMintable {
    function mint(address to, uint256 amount) external returns (bool);
}

library SafeCast {
    error Overflow(uint256 value);

    function toUint128(uint256 value) internal pure returns (uint128) {
        if (value > type(uint128).max) revert Overflow(value);
        return uint128(value);
    }
}

abstract contract Ownable {
    address public owner;

    event OwnershipTransferred(address indexed previous, address indexed next);

    modifier onlyOwner() {
        require(msg.sender == owner, "Ownable: caller is not the owner");
        _;
    }

    constructor() {
        owner = msg.sender;
    }

    function transferOwnership(address next) public virtual onlyOwner {
        emit OwnershipTransferred(owner, next);
        owner = next;
    }
}

contract Token is Ownable, IMintable {
    using SafeCast for uint256;

    string public constant name = "Tintora Token";
    string public constant symbol = 'TTK';
    uint8 public immutable decimals;
    uint256 public totalSupply;
    bytes32 public constant DOMAIN = keccak256("Token(address owner)");
    bytes4 private constant SELECTOR = 0xa9059cbb;
    int256 internal balanceDelta = -1e18;

    mapping(address => uint256) private balances;
    mapping(address => mapping(address => uint256)) private allowances;

    enum State { Active, Paused, Retired }
    State public state = State.Active;

    struct Checkpoint {
        uint64 fromBlock;
        uint192 votes;
    }
    Checkpoint[] public checkpoints;

    event Transfer(address indexed from, address indexed to, uint256 value);
    event Approval(address indexed holder, address indexed spender, uint256 value);

    error InsufficientBalance(uint256 available, uint256 required);

    constructor(uint8 decimals_) {
        decimals = decimals_;
    }

    function balanceOf(address account) external view returns (uint256) {
        return balances[account];
    }

    function transfer(address to, uint256 amount) external returns (bool) {
        _move(msg.sender, to, amount);
        return true;
    }

    function approve(address spender, uint256 amount) external returns (bool) {
        allowances[msg.sender][spender] = amount;
        emit Approval(msg.sender, spender, amount);
        return true;
    }

    function transferFrom(address from, address to, uint256 amount) external returns (bool) {
        uint256 allowed = allowances[from][msg.sender];
        if (allowed != type(uint256).max) {
            require(allowed >= amount, "allowance: \"too low\" // not a comment");
            unchecked {
                allowances[from][msg.sender] = allowed - amount;
            }
        }
        _move(from, to, amount);
        return true;
    }

    function mint(address to, uint256 amount) external override onlyOwner returns (bool) {
        totalSupply += amount;
        balances[to] += amount;
        checkpoints.push(Checkpoint({fromBlock: uint64(block.number), votes: uint192(amount)}));
        emit Transfer(address(0), to, amount);
        return true;
    }

    function _move(address from, address to, uint256 amount) private {
        uint256 have = balances[from];
        if (have < amount) revert InsufficientBalance(have, amount);
        balances[from] = have - amount;
        balances[to] += amount;
        emit Transfer(from, to, amount);
    }

    function chainId() external view returns (uint256 id) {
        assembly {
            id := chainid()
        }
    }

    receive() external payable {
        assert(msg.value > 0.01 ether);
    }

    fallback() external payable {
        revert("no such function");
    }
}

contract Vault {
    IERC20 public immutable token;
    uint256 public immutable releaseTime = block.timestamp + 365 days;
    bytes public note = hex"deadbeef";
    string public greeting = unicode"caf\u00e9";

    constructor(IERC20 token_) payable {
        token = token_;
    }

    function release() external {
        require(block.timestamp >= releaseTime, 'too early');
        uint256 amount = token.balanceOf(address(this));
        bool ok = token.transfer(tx.origin, amount);
        if (!ok) {
            selfdestruct(payable(msg.sender));
        }
        delete amount;
    }
}
/* An unterminated comment runs to the end of the file
