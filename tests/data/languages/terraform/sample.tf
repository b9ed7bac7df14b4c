# Network and storage for the catalogue service.
// Both comment styles are allowed, and so is a block comment:
/* Apply with
   terraform apply -var-file=prod.tfvars */

terraform {
  required_version = ">= 1.5.0"

  required_providers {
    aws = {
      source  = "hashicorp/aws"
      version = "~> 5.40"
    }
  }

  backend "s3" {
    bucket = "example-terraform-state"
    key    = "catalogue/network.tfstate"
    region = "eu-west-1"
  }
}

provider "aws" {
  region = var.region

  default_tags {
    tags = local.common_tags
  }
}

variable "region" {
  type        = string
  default     = "eu-west-1"
  description = "Region for every resource; \"eu\" ones only."
}

variable "subnet_count" {
  type    = number
  default = 3

  validation {
    condition     = var.subnet_count >= 1 && var.subnet_count <= 6
    error_message = "Between 1 and 6 subnets, please."
  }
}

variable "extra_tags" {
  type = map(string)
  default = {
    "cost-centre" = "library-42"
    owner         = "platform"
  }
}

variable "allowed_cidrs" {
  type    = list(object({ cidr = string, note = optional(string) }))
  default = []
}

locals {
  name_prefix = "catalogue-${terraform.workspace}"
  common_tags = merge(var.extra_tags, {
    Service = "catalogue"
    Stage   = terraform.workspace == "prod" ? "production" : "staging"
  })
  azs     = slice(data.aws_availability_zones.available.names, 0, var.subnet_count)
  ratio   = 0.75
  big     = 1e6
  enabled = true
  unused  = null
}

data "aws_availability_zones" "available" {
  state = "available"
}

resource "aws_vpc" "main" {
  cidr_block           = "10.42.0.0/16"
  enable_dns_hostnames = true
  tags                 = { Name = "${local.name_prefix}-vpc" }
}

resource "aws_subnet" "private" {
  count             = length(local.azs)
  vpc_id            = aws_vpc.main.id
  cidr_block        = cidrsubnet(aws_vpc.main.cidr_block, 8, count.index)
  availability_zone = local.azs[count.index]

  tags = {
    Name = format("%s-private-%d", local.name_prefix, count.index + 1)
    Tier = "private"
  }
}

resource "aws_security_group" "api" {
  name   = "${local.name_prefix}-api"
  vpc_id = aws_vpc.main.id

  dynamic "ingress" {
    for_each = var.allowed_cidrs
    content {
      from_port   = 443
      to_port     = 443
      protocol    = "tcp"
      cidr_blocks = [ingress.value.cidr]
      description = coalesce(ingress.value.note, "https from ${ingress.value.cidr}")
    }
  }

  lifecycle {
    create_before_destroy = true
    ignore_changes        = [tags["LastAudit"]]
  }
}

resource "aws_s3_bucket_policy" "covers" {
  bucket = "example-covers"
  # A heredoc keeps its text as written, "#" and quotes included.
  policy = <<-EOT
    {
      "Version": "2012-10-17",
      "Statement": [{ "Effect": "Allow", "Resource": "arn:aws:s3:::example-covers/*" }]
    }
  EOT
}

module "cdn" {
  source     = "./modules/cdn"
  origin     = aws_vpc.main.id
  depends_on = [aws_security_group.api]
}

output "subnet_ids" {
  value       = [for s in aws_subnet.private : s.id if s.tags["Tier"] == "private"]
  description = "Private subnets, in zone order"
}

output "greeting" {
  value = "Hello, %{ if local.enabled }world%{ else }nobody%{ endif }!"
}

output "lookup_example" {
  value = lookup({ a = "x://y" }, "a", "none") # a "//" inside a string is no comment
}
